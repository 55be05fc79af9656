// The XML writer: indent and CR LF, closing tags at their opening's indent,
// escaped values, the two codes, and saving that never leaves half a file.

#include "TestHilfen.h"
#include "base/NVXmlWriter.h"
#include "platform/dialogs/DialogSeam.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(NVXmlWriter, IndentsAndClosesInOrder)
{
    TNVXmlWriter X;
    X.WriteXmlHeader("1.0", "windows-1252");
    X.OpenTagAttrs("OpenShipments", {"xmlns"}, {"x-schema:OpenShipments.xdr"});
    X.OpenTagAttrs("OpenShipment", {"ProcessStatus", "ShipmentOption"}, {""});
    X.WriteElement("Weight", "3");
    X.CloseTag();
    X.OpenTagAttr("Leer", "   ");
    X.CloseTag();
    X.CloseTag();
    X.CloseTag(); // one too many: nothing more, the indent stays at 0
    EXPECT_EQ(X.Daten(), QByteArray("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n"
                                    "<OpenShipments xmlns=\"x-schema:OpenShipments.xdr\">\r\n"
                                    "  <OpenShipment ProcessStatus=\"\" ShipmentOption=\"\">\r\n"
                                    "    <Weight>3</Weight>\r\n"
                                    "  </OpenShipment>\r\n"
                                    "  <Leer>\r\n"
                                    "  </Leer>\r\n"
                                    "</OpenShipments>\r\n"));
    EXPECT_EQ(X.Ebene(), 0);
}

TEST(NVXmlWriter, TheShipmentsDocumentInSixLines)
{
    TNVXmlWriter X;
    X.WriteXmlHeader("1.0", "windows-1252");
    X.OpenTagAttrs("OpenShipments", {"xmlns"}, {"x-schema:OpenShipments.xdr"});
    X.OpenTag("OpenShipment");
    X.WriteElement("ShipTo", "A & B");
    X.CloseTag();
    X.CloseTag();
    EXPECT_EQ(X.Daten(), QByteArray("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n"
                                    "<OpenShipments xmlns=\"x-schema:OpenShipments.xdr\">\r\n"
                                    "  <OpenShipment>\r\n"
                                    "    <ShipTo>A &amp; B</ShipTo>\r\n"
                                    "  </OpenShipment>\r\n"
                                    "</OpenShipments>\r\n"));
    EXPECT_EQ(X.Ebene(), 0);
}

TEST(NVXmlWriter, ValuesAreEscapedAndCoded)
{
    struct {
        const char *Fall;
        QString Wert;
        QByteArray W1252, Ascii;
    } Faelle[] = {
        {"ampersand and umlauts", QString::fromUtf8("Müller & Söhne"), "M\xfcller &amp; S\xf6hne",
         "M&#xFC;ller &amp; S&#xF6;hne"},
        {"markup characters", "<a href=\"x\">'b'</a>", "&lt;a href=&quot;x&quot;&gt;&apos;b&apos;&lt;/a&gt;",
         "&lt;a href=&quot;x&quot;&gt;&apos;b&apos;&lt;/a&gt;"},
        {"line breaks and tabs become blanks, other controls go", QString("a\r\nb\tc") + QChar(1) + QChar(0x1f) + "d",
         "a b cd", "a b cd"},
        {"outside Windows-1252", QString::fromUtf8("€ ł ?"), "\x80 &#x142; ?", "&#x20AC; &#x142; ?"},
    };
    for (const auto &F : Faelle) {
        TNVXmlWriter A(TNVXmlWriter::TZeichensatz::Windows1252), B(TNVXmlWriter::TZeichensatz::Ascii);
        A.WriteElement("v", F.Wert);
        B.WriteElement("v", F.Wert);
        EXPECT_EQ(A.Daten(), "<v>" + F.W1252 + "</v>\r\n") << F.Fall;
        EXPECT_EQ(B.Daten(), "<v>" + F.Ascii + "</v>\r\n") << F.Fall;
    }
}

TEST(NVXmlWriter, SaveReplacesTheFileOnlyWhenItIsWritten)
{
    QTemporaryDir D;
    const QString Datei = D.filePath("Export_1.xml");
    TNVXmlWriter X;
    X.WriteElement("a", "1");
    ASSERT_TRUE(X.SaveToFile(Datei));
    X.WriteElement("b", "2");
    ASSERT_TRUE(X.SaveToFile(Datei));
    QFile F(Datei);
    ASSERT_TRUE(F.open(QIODevice::ReadOnly));
    EXPECT_EQ(F.readAll(), QByteArray("<a>1</a>\r\n<b>2</b>\r\n"));
    EXPECT_EQ(QDir(D.path()).entryList(QDir::Files), QStringList{"Export_1.xml"});

    DialogSeam::AnswerWith({1});
    EXPECT_FALSE(X.SaveToFile(D.filePath("fehlt/Export_2.xml")));
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_TRUE(DialogSeam::Shown()[0].text.startsWith("Error saving Stream: "));
    DialogSeam::SetScript(nullptr);
}
