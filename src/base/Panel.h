#pragma once
// Panels with a caption and labels that can be clicked, as the windows of the
// program use them for title strips, button columns and value displays.

#include <QFrame>
#include <QLabel>

class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(const QString &Caption = QString(), QWidget *Parent = nullptr);
    QString Caption() const;
    void SetCaption(const QString &Caption);
    void SetFarbe(const QColor &Farbe);
    QColor Farbe() const;
    void SetSchriftFarbe(const QColor &Farbe);
    QLabel *CaptionLabel;

signals:
    void Clicked();
    void Entered(Qt::FocusReason Grund); // the panel got the focus

protected:
    void mouseReleaseEvent(QMouseEvent *Ev) override;
    void resizeEvent(QResizeEvent *Ev) override;
    void focusInEvent(QFocusEvent *Ev) override;
};

class TClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit TClickLabel(const QString &Text = QString(), QWidget *Parent = nullptr);
    int Tag = 0;

signals:
    void Clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *Ev) override;
};
