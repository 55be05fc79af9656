#pragma once
// What the order window reaches of the data exchange, which builds on the
// order desk: the shell hands it over at start (shell/StartObjekte.cpp).
// Until then each one says that it is not in this version and gives false.

#include <functional>

struct TVorgang;

// Uploads a pick-up or forwarding order to the hub as a pick-up file; true when sent.
extern std::function<bool(const TVorgang &V)> PickupAuftragSenden;
// The same as XML.
extern std::function<bool(const TVorgang &V)> PickupAuftragXmlSenden;
