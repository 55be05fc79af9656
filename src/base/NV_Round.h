#pragma once
// Money rounding.

// Positive values half up; negative values cut toward zero at the second decimal.
double Round2(double Wert);
// Cut after the second decimal.
double Trunc2(double Wert);
// Half away from zero to Stellen decimals; Wert unchanged when it does not fit.
double RoundDezimal(double Wert, int Stellen);
