#pragma once
// The small XML writer of the program: lines in memory, a stack of the open
// elements and an indent of two blanks per level; every line ends with CR LF.
//
// Element values and attribute values are escaped ("&", "<", ">", the double
// quote and the apostrophe), line breaks and tabs become blanks and the other
// control characters that XML forbids are dropped, so that a partner's name
// such as "Müller & Söhne" cannot break the file. The bytes are Windows-1252
// or plain ASCII; a character the code cannot hold is written as "&#x" + its
// code point in capitals + ";".

#include <QByteArray>
#include <QString>
#include <QStringList>

class TNVXmlWriter {
public:
    enum class TZeichensatz {
        Windows1252, // the file's bytes in Windows-1252
        Ascii,       // characters above 127 as character references
    };
    explicit TNVXmlWriter(TZeichensatz Zeichensatz = TZeichensatz::Windows1252);

    // 2 x indent blanks, the text as given and CR LF.
    void WriteLine(const QString &Text);
    // <?xml version="..." encoding="..."?>
    void WriteXmlHeader(const QString &Version, const QString &Encoding);
    // "<" + name + ">", with " " + the trimmed attribute text before the ">"
    // when there is one (the text is written as given); one level deeper.
    void OpenTagAttr(const QString &Name, const QString &Attribut);
    void OpenTag(const QString &Name);
    // The attributes name="value" joined by blanks; a missing value is empty.
    void OpenTagAttrs(const QString &Name, const QStringList &Namen, const QStringList &Werte);
    // <name>value</name> on one line, the value escaped.
    void WriteElement(const QString &Name, const QString &Wert);
    // One level up, and the closing tag of the last open element.
    void CloseTag();
    int Ebene() const { return FEbene; }
    // One level deeper without a tag (a document whose root writes none).
    void RueckeEin() { ++FEbene; }

    // The text written so far, in the writer's code.
    QByteArray Daten() const;
    // Writes the text into Datei under a temporary name in its folder that
    // replaces the file once complete. A failure shows "Error saving Stream: "
    // with the reason and gives false; the folder then holds what it held.
    bool SaveToFile(const QString &Datei);

    // A value as it goes into an element or an attribute.
    static QString Escape(const QString &Text);

private:
    QString FText;
    QStringList FStapel;
    int FEbene = 0;
    TZeichensatz FZeichensatz;
};
