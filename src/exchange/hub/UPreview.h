#pragma once
// "Nachricht": a report that prints a text file line by line (A4 portrait,
// Arial 10 points). The caller sets the file and previews the report.

#include <QFile>
#include <QString>
#include <memory>

class TQuickRep;
class TQRLabel;

class TFPreview {
public:
    TFPreview();
    ~TFPreview();
    TFPreview(const TFPreview &) = delete;
    TFPreview &operator=(const TFPreview &) = delete;

    std::unique_ptr<TQuickRep> QuickRep1;
    TQRLabel *QRLabel1 = nullptr;

    void SetDateiName(const QString &Datei);
    // The preview "Report Vorschau" of the file's lines.
    void Preview();

private:
    QString FDatei;
    QFile FTextDatei;
};
