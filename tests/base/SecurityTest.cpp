#include "base/NV_Security.h"

#include <QSet>
#include <gtest/gtest.h>

TEST(Security, KeyedFormBothWays)
{
    const QString key = AccessScrambleKey();
    ASSERT_EQ(key.size(), 14);
    for (const QString &plain : {QStringLiteral("ftp.hub.example"), QStringLiteral("Päßwort 1!"), QString()}) {
        const QString s = DecryptWithKey(plain, key);
        EXPECT_TRUE(s.startsWith(QLatin1Char('=')));
        EXPECT_EQ(s.size(), 1 + 2 * plain.size());
        EXPECT_EQ(DecryptWithKey(s, key), plain);
    }
    EXPECT_EQ(DecryptWithKey(QString(), key), QStringLiteral("="));
    // Known value: 'A' ^ 'B' = 0x03, 'b' ^ 'B' = 0x20
    EXPECT_EQ(DecryptWithKey(QStringLiteral("Ab"), QStringLiteral("B")), QStringLiteral("=0320"));
    // A bad pair gives character 0 (0 ^ key), an odd digit at the end is ignored.
    EXPECT_EQ(DecryptWithKey(QStringLiteral("=03ZZ2"), QStringLiteral("B")), QStringLiteral("AB"));
    EXPECT_NE(DecryptWithKey(DecryptWithKey(QStringLiteral("abc"), key), QStringLiteral("other")),
              QStringLiteral("abc"));
}

TEST(Security, PaddedForm)
{
    QSet<QString> gesehen;
    for (int i = 0; i < 5; ++i) {
        const QString s = EncryptString(QStringLiteral("geheim"));
        EXPECT_EQ(s.size(), 100);
        EXPECT_EQ(s, s.toUpper());
        EXPECT_EQ(DecryptString(s), QStringLiteral("geheim"));
        gesehen.insert(s);
    }
    EXPECT_GT(gesehen.size(), 1);
    EXPECT_EQ(DecryptString(EncryptString(QString())), QString());

    const QString lang = QString(60, QLatin1Char('x')) + QStringLiteral("ä");
    EXPECT_EQ(DecryptString(EncryptString(lang)), QString(50, QLatin1Char('x')));
    EXPECT_EQ(DecryptString(EncryptString(QStringLiteral("a\x05" "b"))), QStringLiteral("ab"));
    // Non-hex pairs are skipped, never an error.
    const QString s = EncryptString(QStringLiteral("pw"));
    EXPECT_EQ(DecryptString(QStringLiteral("ZZ") + s), QStringLiteral("pw"));
}

TEST(Security, KeysAreSettings)
{
    const uint8_t alt = ScrambleKey();
    const QString s = EncryptString(QStringLiteral("geheim"));
    SetScrambleKey(static_cast<uint8_t>(alt ^ 0x55));
    EXPECT_NE(DecryptString(s), QStringLiteral("geheim"));
    EXPECT_EQ(DecryptString(EncryptString(QStringLiteral("geheim"))), QStringLiteral("geheim"));
    SetScrambleKey(alt);
    EXPECT_EQ(DecryptString(s), QStringLiteral("geheim"));
    EXPECT_EQ(HexByte(0x0F), QStringLiteral("0F"));
    EXPECT_EQ(HexByte(0xA5), QStringLiteral("A5"));
}
