#pragma once
// A small reader of rich text (RTF) as the hub writes its news and price
// lists: paragraphs with their alignment, line breaks, tabs, page breaks,
// tables, bold, italic, underline and font sizes, Windows-1252 and Unicode
// characters, the quote and dash symbols. Fonts, colours, pictures, objects
// and field instructions are left out (a field shows its result). The result
// is plain HTML without links, pictures or styles from outside.

#include <QByteArray>
#include <QString>

QString RtfNachHtml(const QByteArray &Rtf);
