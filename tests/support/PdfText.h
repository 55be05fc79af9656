#pragma once
// Reading PDFs back in tests with poppler's tools: the text of each page
// (pdftotext) and the words with their boxes in millimetres (pdftotext -bbox).

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

// The text of every page, one entry per page; empty when the file cannot be read.
QStringList PdfSeiten(const QString &Datei);
// The whole text.
QString PdfText(const QString &Datei);

struct PdfWort {
    int Seite = 0;   // from 1
    QString Text;
    QRectF Box;      // millimetres from the top left corner of the page
};
QList<PdfWort> PdfWoerter(const QString &Datei);
