#pragma once
// A small reader of rich text (RTF) as the hub writes its news: paragraphs,
// line breaks, tabs, bold, italic and underline, Windows-1252 and Unicode
// characters. Fonts, colours, pictures and other destinations are left out.
// The result is plain HTML without links, pictures or styles from outside.

#include <QByteArray>
#include <QString>

QString RtfNachHtml(const QByteArray &Rtf);
