#pragma once
// Fetching one file from a web location into a local file. The call blocks
// its thread until the transfer ends, so it belongs on a worker thread; it
// runs a transfer of its own on that thread and needs no event loop there.
#include <cstddef>
#include <string>

// Fetches url (https: or file:) into destination: written to a temporary
// file beside it, then renamed, with owner read and write rights only. A
// body larger than maxBytes, a redirect to another place, a transfer longer
// than timeoutMs or an error leaves no file and says why in *error.
bool PlatformFetchUrl(const std::string& url, const std::string& destination, size_t maxBytes, int timeoutMs,
                      std::string* error);

// Certificates (PEM) trusted besides the system's for https: fetches, for a
// server whose certificate no system authority signed (the tests' own local
// server). Certificates are always checked; an empty text trusts none extra.
// False when the text holds no certificate.
bool PlatformFetchTrustCertificates(const std::string& pem);
