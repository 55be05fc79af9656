#pragma once
// Comparable version numbers.

#include <QString>

// Three dot-separated parts, filled from the right, each left-padded with "0"
// to at least two characters: 8.0.18 -> 08.00.18, 10.2 -> 00.10.02,
// 1.2.3.4 -> 12.03.04.
QString FmtVersionsNr(const QString &Version);

// Compares two versions part by part as numbers (8.0.118 is after 8.0.18):
// < 0, 0 or > 0.
int VergleicheVersionsNr(const QString &Version1, const QString &Version2);
