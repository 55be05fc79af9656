#include "base/Msgdlg.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Six pixels per character, line height 14 (Arial 8).
int FixedWidth(const QString &s) { return 6 * int(s.size()); }

TMessageBoxLayout Lay(const QString &text, TMsgDlgType t, TMsgDlgButtons b, int help = 0)
{
    return ComputeMessageBoxLayout(text, t, b, help, FixedWidth, 14, QStringLiteral("Trambel"));
}

class MsgdlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Trambel"));
        DialogSeam::ClearShown();
    }
    void TearDown() override { DialogSeam::SetScript(nullptr); }
};

struct LayoutCase {
    const char *name;
    QString text;
    TMsgDlgType type;
    TMsgDlgButtons buttons;
    int help;
    int top, leftMargin, n;
    QList<QRect> lines;
    int width, height, buttonLeft;
    QRect animation;
};

} // namespace

TEST_F(MsgdlgTest, LayoutFollowsTheFormulas)
{
    const QString longLine(100, QLatin1Char('x'));
    const QList<LayoutCase> cases = {
        // One line, one button: top 26, 26 + 40 + 173 = 239 high.
        {"error box", "Hallo", mtError, 8, 0, 26, 58, 1, {QRect(68, 26, 180, 14)}, 306, 239, 113, QRect(10, 84, 38, 38)},
        // Two lines and a trailing mark: two labels, top 10.
        {"two lines", "Zeile 1^MZeile 2^M", mtInformation, 3, 0, 10, 60, 2,
         {QRect(80, 10, 270, 14), QRect(80, 24, 270, 14)}, 410, 221, 120, QRect(10, 74, 40, 40)},
        // Leading mark: an empty first line.
        {"leading mark", "^MText", mtConfirmation, 11, 0, 10, 85, 3,
         {QRect(115, 10, 360, 14), QRect(115, 24, 360, 14)}, 560, 221, 150, QRect(10, 61, 65, 66)},
        // A line wider than the button row.
        {"long line", longLine, mtWarning, 4, 0, 26, 60, 1, {QRect(60, 26, 600, 14)}, 720, 239, 320, QRect(10, 82, 40, 42)},
        // Custom: no icon gap, margin 40, no animation.
        {"custom", "abc", mtCustom, 4, 0, 26, 40, 1, {QRect(50, 26, 180, 14)}, 270, 239, 75, QRect()},
        // No text: no labels, the plain width formula holds.
        {"empty", "", mtInformation, 4, 0, 26, 60, 1, {}, 210, 199, 60, QRect(10, 63, 40, 40)},
        // No buttons.
        {"no buttons", "abc", mtError, 0, 0, 26, 58, 0, {QRect(58, 26, 90, 14)}, 206, 239, 108, QRect(10, 84, 38, 38)},
        // A help context adds the Help button.
        {"help by context", "x", mtInformation, 4, 7, 26, 60, 2, {QRect(80, 26, 270, 14)}, 410, 239, 120, QRect(10, 83, 40, 40)},
    };
    for (const LayoutCase &c : cases) {
        SCOPED_TRACE(c.name);
        const TMessageBoxLayout L = Lay(c.text, c.type, c.buttons, c.help);
        EXPECT_EQ(L.top, c.top);
        EXPECT_EQ(L.leftMargin, c.leftMargin);
        EXPECT_EQ(L.buttonCount, c.n);
        ASSERT_EQ(L.lines.size(), c.lines.size());
        for (int k = 0; k < c.lines.size(); ++k)
            EXPECT_EQ(L.lines[k].rect, c.lines[k]) << "line " << k;
        EXPECT_EQ(L.width, c.width);
        EXPECT_EQ(L.height, c.height);
        EXPECT_EQ(L.buttonLeft, c.buttonLeft);
        EXPECT_EQ(L.animation, c.animation);
        ASSERT_EQ(L.buttons.size(), c.n);
        for (int j = 0; j < c.n; ++j)
            EXPECT_EQ(L.buttons[j].rect, QRect(c.buttonLeft + 100 * j, c.height - 68, 90, 33));
    }
}

TEST_F(MsgdlgTest, LinesCaptionAndLeftMark)
{
    TMessageBoxLayout L = Lay("a^M^Mb", mtInformation, 4);
    ASSERT_EQ(L.lines.size(), 3);
    EXPECT_EQ(L.lines[1].text, "");
    EXPECT_EQ(L.caption, "Trambel: Information");
    EXPECT_TRUE(L.centred);

    // Only the first "^R" goes; every line is left-aligned.
    L = Lay("^Rlinks^Mzwei^R", mtWarning, 4);
    EXPECT_FALSE(L.centred);
    ASSERT_EQ(L.lines.size(), 2);
    EXPECT_EQ(L.lines[0].text, "links");
    EXPECT_EQ(L.lines[1].text, "zwei^R");
    EXPECT_EQ(L.caption, "Trambel: Warnung");

    EXPECT_EQ(Lay("x", mtError, 8).caption, "Trambel: Fehler");
    EXPECT_EQ(Lay("x", mtConfirmation, 3).caption, "Trambel: Abfrage");
    EXPECT_EQ(Lay("x", mtCustom, 3).caption, "Trambel");
}

TEST_F(MsgdlgTest, ButtonSetsGiveCaptionsInOrderAndResults)
{
    struct Case {
        TMsgDlgButtons set;
        QStringList captions;
        QList<int> results;
    };
    const QList<Case> cases = {
        {8, {"Ab&bruch"}, {2}},
        {4, {"&OK"}, {1}},
        {3, {"&Ja", "&Nein"}, {6, 7}},
        {11, {"&Ja", "&Nein", "Ab&bruch"}, {6, 7, 2}},
        {9, {"&Ja", "Ab&bruch"}, {6, 2}},
        {12, {"&OK", "Ab&bruch"}, {1, 2}},
        {32, {"&Noch mal"}, {4}},
        {40, {"Ab&bruch", "&Noch mal"}, {2, 4}},
        {72, {"Ab&bruch", "&Ignorieren"}, {2, 5}},
        {73, {"&Ja", "Ab&bruch", "&Ignorieren"}, {6, 2, 5}},
        {76, {"&OK", "Ab&bruch", "&Ignorieren"}, {1, 2, 5}},
        {104, {"Ab&bruch", "&Noch mal", "&Ignorieren"}, {2, 4, 5}},
        {16 | 128 | 256 | 512, {"Be&enden", "&Alles", "N&ein zu allem", "Ja &zu allem"}, {3, 8, 9, 10}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.set);
        for (int i = 0; i < c.captions.size(); ++i) {
            int clicked = i;
            DialogSeam::ClearShown();
            DialogSeam::SetScript([clicked](QDialog *dlg, DialogSeam::DialogRecord &) {
                auto *box = static_cast<TMessageBox *>(dlg);
                box->Buttons().at(clicked)->click();
                return box->result();
            });
            EXPECT_EQ(ShowMessageBox("Text", mtConfirmation, c.set), c.results[i]);
            ASSERT_EQ(DialogSeam::Shown().size(), 1);
            EXPECT_EQ(DialogSeam::Shown()[0].buttons, c.captions);
        }
    }
}

TEST_F(MsgdlgTest, HelpButtonKeepsTheBoxOpen)
{
    DialogSeam::SetScript([](QDialog *dlg, DialogSeam::DialogRecord &rec) {
        auto *box = static_cast<TMessageBox *>(dlg);
        EXPECT_EQ(rec.buttons, QStringList({"&OK", "&Hilfe"}));
        box->Buttons().at(1)->click();
        return box->result();
    });
    EXPECT_EQ(ShowMessageBox("Text", mtInformation, mbOK | mbHelp), 0);
}

TEST_F(MsgdlgTest, EnterAndEscape)
{
    struct Case {
        const char *name;
        TMsgDlgButtons set;
        int enter;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int expected; // 0: the key did nothing
    };
    const QList<Case> cases = {
        {"escape with OK alone", 4, 0, Qt::Key_Escape, Qt::NoModifier, 2},
        {"escape with yes/no", 3, 6, Qt::Key_Escape, Qt::NoModifier, 2},
        {"enter yes/no without default", 3, 0, Qt::Key_Return, Qt::NoModifier, 0},
        {"enter yes/no default yes", 3, 6, Qt::Key_Return, Qt::NoModifier, 6},
        {"enter yes/no default no", 3, 7, Qt::Key_Return, Qt::NoModifier, 7},
        {"keypad enter", 11, 7, Qt::Key_Enter, Qt::KeypadModifier, 7},
        {"enter single cancel", 8, 0, Qt::Key_Return, Qt::NoModifier, 2},
        {"enter single ok", 4, 0, Qt::Key_Return, Qt::NoModifier, 1},
        {"shift escape", 3, 0, Qt::Key_Escape, Qt::ShiftModifier, 0},
        {"ctrl enter", 4, 0, Qt::Key_Return, Qt::ControlModifier, 0},
        {"enter help alone", 1024, 0, Qt::Key_Return, Qt::NoModifier, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DialogSeam::SetScript([&c](QDialog *dlg, DialogSeam::DialogRecord &) {
            QTest::keyClick(dlg, c.key, c.mods);
            return dlg->result();
        });
        EXPECT_EQ(ShowMessageBox("Frage?", mtConfirmation, c.set, 0, c.enter), c.expected);
    }
}

TEST_F(MsgdlgTest, CloseBoxGivesCancel)
{
    DialogSeam::SetScript([](QDialog *dlg, DialogSeam::DialogRecord &) {
        dlg->show();
        dlg->close();
        return dlg->result();
    });
    EXPECT_EQ(ShowMessageBox("Ende", mtInformation, mbOK), 2);
}

TEST_F(MsgdlgTest, RealModalRunAnsweredByKey)
{
    // No script: the box runs its own modal loop and frees itself.
    DialogSeam::SetScript(nullptr);
    QTimer::singleShot(0, [] {
        QWidget *w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, Qt::Key_Return);
    });
    EXPECT_EQ(ShowMessageBox("Weiter?", mtConfirmation, mbYes | mbNo, 0, mrYes), 6);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty()
                || std::none_of(QApplication::topLevelWidgets().begin(), QApplication::topLevelWidgets().end(),
                                [](QWidget *w) { return qobject_cast<TMessageBox *>(w) != nullptr; }));
}

TEST_F(MsgdlgTest, ShownBoxMatchesItsRecordAndLayout)
{
    DialogSeam::SetScript([](QDialog *dlg, DialogSeam::DialogRecord &rec) {
        auto *box = static_cast<TMessageBox *>(dlg);
        const int lh = QFontMetrics(box->font()).height();
        // CR LF became a line break: two labels from top 10.
        const QList<QLabel *> labels = box->MessageLabels();
        EXPECT_EQ(labels.size(), 2);
        EXPECT_EQ(labels.value(0)->text(), "Fehler beim Lesen:");
        EXPECT_EQ(labels.value(0)->y(), 10);
        EXPECT_EQ(labels.value(1)->y(), 10 + lh);
        EXPECT_TRUE(labels.value(0)->alignment() & Qt::AlignHCenter);
        EXPECT_EQ(box->height(), 10 + 10 + 2 * lh + 173);
        EXPECT_EQ(box->windowTitle(), "Trambel: Fehler");
        EXPECT_TRUE(box->AniError->isVisibleTo(box));
        EXPECT_FALSE(box->aniInfo->isVisibleTo(box));
        EXPECT_EQ(box->AniError->geometry(), box->Layout.animation);
        const QList<QToolButton *> btns = box->Buttons();
        EXPECT_EQ(btns.size(), 1);
        EXPECT_EQ(btns.value(0)->text(), "Ab&bruch");
        EXPECT_EQ(btns.value(0)->geometry(), QRect(box->Layout.buttonLeft, box->height() - 68, 90, 33));
        EXPECT_EQ(rec.kind, "MessageBox");
        return 2;
    });
    EXPECT_EQ(ShowMessageBox("Fehler beim Lesen:\r\nTabelle fehlt", mtError, mbCancel), 2);
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    const DialogSeam::DialogRecord &r = DialogSeam::Shown()[0];
    EXPECT_EQ(r.caption, "Trambel: Fehler");
    EXPECT_EQ(r.text, "Fehler beim Lesen:\nTabelle fehlt");
    EXPECT_EQ(r.dlgType, mtError);
}

TEST_F(MsgdlgTest, OneLineBoxAndLoneLineFeed)
{
    DialogSeam::SetScript([](QDialog *dlg, DialogSeam::DialogRecord &) {
        auto *box = static_cast<TMessageBox *>(dlg);
        const int lh = QFontMetrics(box->font()).height();
        EXPECT_EQ(box->MessageLabels().size(), 1);
        EXPECT_EQ(box->MessageLabels().value(0)->y(), 26);
        EXPECT_EQ(box->height(), 26 + 26 + lh + 173);
        return 1;
    });
    // A lone LF is no line break of the box.
    EXPECT_EQ(ShowMessageBox("a\nb", mtInformation, mbOK), 1);
    EXPECT_EQ(DialogSeam::Shown().value(0).text, "a\nb");
}

TEST_F(MsgdlgTest, LeftMarkShownLeftAligned)
{
    DialogSeam::SetScript([](QDialog *dlg, DialogSeam::DialogRecord &) {
        auto *box = static_cast<TMessageBox *>(dlg);
        for (QLabel *l : box->MessageLabels()) {
            EXPECT_TRUE(l->alignment() & Qt::AlignLeft);
            EXPECT_FALSE(l->text().contains("^R"));
        }
        return 1;
    });
    ShowMessageBox("^REins^MZwei", mtInformation, mbOK);
    EXPECT_EQ(DialogSeam::Shown().value(0).text, "Eins\nZwei");
}

// Every word of a box shows: no line of text wraps inside its label, in any
// type, whatever its width rounds to.
TEST_F(MsgdlgTest, EveryLineFitsItsLabel)
{
    const QStringList Texte = {
        "Die beiden Passwörter stimmen nicht überein.",
        "Diese Funktion ist in dieser Version noch nicht verfügbar.",
        "Programm ist schon aktiv !",
        "Bevor Sie mit dem Programm arbeiten können,\r\nmüssen Sie sich im HUB einwählen und Ihre Konfigurationsdaten anfordern.",
        "Ihr Benutzername muß mindestens 2 Zeichen lang sein!",
        "Wollen Sie den Vorgang beenden, da ein Fehler aufgetreten ist?",
        "Die Datei \"Fuelle_DB.sql\" wurde nicht gefunden!",
        "Sie haben nicht die erforderliche Berechtigung !",
        "Benutzername oder Kennwort falsch !",
        "Der Scan konnte nicht angelegt werden !",
        "Es sind noch Daten vorhanden, die zum HUB geschickt werden sollten.\r\nMöchten Sie die Daten vor dem Programmende noch versenden?",
        "Die Aktualisierung wird nicht durchgeführt.\r\nDas Programm wird nun beendet.",
        "Sie dürfen nur ganze Stunden eingeben !",
        "Das Password ist nicht korrekt eingegeben !",
        "Fehler beim Einlesen der Kuriere: Der Pfad \"/daten/ToServerETL\" konnte nicht angelegt werden!",
        "Möchten Sie noch den Datenexport durchführen?",
        "Wollen Sie sich wirklich abmelden?",
        "E-Mail wurde erfolgreich versandt!",
        "Die E-Mail konnte nicht versendet werden!",
        "Der Nummernkreis darf nur bis höchstens 99.000 gehen !",
        "Fehler : Ungültige Settings!",
        "^RLinks: Zeile eins^Mund die zweite, etwas längere Zeile",
        "iiiiiiiiiiiii lllllll WWWWWW mmmm ffff",
    };
    int Geprueft = 0;
    DialogSeam::SetScript([&Geprueft](QDialog *dlg, DialogSeam::DialogRecord &) {
        auto *Box = static_cast<TMessageBox *>(dlg);
        for (QLabel *l : Box->MessageLabels()) {
            if (l->text().isEmpty())
                continue;
            const int Eine = l->heightForWidth(100000); // the height of one line
            EXPECT_LE(l->heightForWidth(l->width()), Eine) << l->text().toStdString() << " in " << l->width();
            EXPECT_LE(QFontMetricsF(l->font()).horizontalAdvance(l->text()), l->contentsRect().width())
                << l->text().toStdString();
            EXPECT_LE(l->geometry().right(), Box->width()) << l->text().toStdString();
            ++Geprueft;
        }
        return int(mrOk);
    });
    for (const QString &Text : Texte)
        for (TMsgDlgType Typ : {mtWarning, mtError, mtInformation, mtConfirmation, mtCustom}) {
            SCOPED_TRACE(Text.toStdString());
            ShowMessageBox(Text, Typ, Typ == mtConfirmation ? mbYes | mbNo : mbOK);
        }
    EXPECT_GT(Geprueft, 100);
}
