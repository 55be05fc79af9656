// The price calculation of an order lives in TDMVorgangPreis.cpp.
