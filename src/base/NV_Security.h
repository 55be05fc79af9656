#pragma once
// Reversible scrambling of passwords and access values kept in settings files.
// Not encryption: it only keeps the values from being read at a glance.
// Texts are handled as Latin-1 characters (one byte each).

#include <QString>
#include <cstdint>

// Keyed form "=" + hex pairs and back; works in both directions.
QString DecryptWithKey(const QString &Text, const QString &Key);
// Padded form: exactly 100 hex digits.
QString EncryptString(const QString &Text);
QString DecryptString(const QString &Hex);
// Two upper-case hex digits, high nibble first.
QString HexByte(uint8_t B);

// The one-byte key of the padded form; a setting, filled by the settings reader.
uint8_t ScrambleKey();
void SetScrambleKey(uint8_t key);
// The key the data exchange scrambles its server access values with; a setting.
QString AccessScrambleKey();
void SetAccessScrambleKey(const QString &key);
