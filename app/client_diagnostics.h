// The developer diagnostics of a client run (development builds only, --diagnostics): at the end
// of the run the server-calls log is fetched (made on first use, as the cloud-script caller
// does) and its report is printed: "server calls: <n>, total bytes: <bytes>" and one line per
// call and reply, every secret in them already masked by the log; then the bundle debugger's view
// of the client's bundle cache; then the table of average card power over the loaded catalog
// (CatalogUnitPowerTool, the cards sorted by id), or a line saying the catalog or the balancing
// tables are not loaded yet.
#pragma once

#include <string>

namespace zq {

// Whether this build holds the diagnostics (never a Release build).
bool ClientDiagnosticsBuilt();
// The report of the server-calls log; needs a live engine. Empty without the diagnostics.
std::string ServerCallsReport();
// The bundle debugger registered with the client's bundle cache and updated: how many bundles
// were asked for (and which loaded), their sizes and the manifest's names. Empty without the
// diagnostics.
std::string BundleCacheReport();
// The card-power table of the loaded catalog. Empty without the diagnostics.
std::string CardPowerReport();

}  // namespace zq
