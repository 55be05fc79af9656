#pragma once
// What the libcurl clients of this folder share: the one-time set-up of
// libcurl and driving a transfer while window messages run.

#include <curl/curl.h>

namespace Net::Intern {
void Init();
// Drives one easy handle on a multi handle, letting window messages run.
CURLcode Perform(CURLM *Multi, CURL *Easy);
} // namespace Net::Intern
