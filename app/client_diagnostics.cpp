/*
 * Builds the text of the end-of-run reports from the objects UniqueInstanceLocator hands out or,
 * when ZQ_DIAGNOSTICS is not defined, answers false and empty strings, so callers need no
 * condition of their own. A log or debugger that cannot be made, or a catalog with no cards, gives
 * a single line saying so in place of the report.
 */
#include "app/client_diagnostics.h"

#if defined(ZQ_DIAGNOSTICS)
#include <algorithm>
#include <memory>
#include <vector>

#include "backend/assets/ds_cache_asset_bundle.h"
#include "backend/catalog/ds_cache_catalog_units.h"
#include "frame/locator/unique_instance_locator.h"
#include "match/engine/balancing/formulas_manager.h"
#include "tooling/diagnostics/catalog_unit_power_tool.h"
#include "tooling/diagnostics/ds_cache_asset_bundle_debuger.h"
#include "tooling/diagnostics/ds_cache_server_calls_log.h"
#endif

namespace zq {

#if defined(ZQ_DIAGNOSTICS)

bool ClientDiagnosticsBuilt() {
  return true;
}

std::string ServerCallsReport() {
  auto* log = UniqueInstanceLocator::GetSceneComponent<DS_Cache_ServerCallsLog>();
  if (!log) return "server calls: the log could not be made\n";
  std::string report = "server calls: " + std::to_string(log->serverCalls.size()) +
                       ", total bytes: " + std::to_string(log->totalBytes) + "\n";
  for (const std::string& call : log->serverCalls) report += "  call " + call + "\n";
  for (const MethodCallBytesPair& reply : log->serverCallBytes) {
    report += "  reply " + reply.methodName + " " + std::to_string(reply.bytes) + " bytes\n";
  }
  return report;
}

std::string BundleCacheReport() {
  auto* debugger = UniqueInstanceLocator::GetSceneComponent<DS_Cache_AssetBundle_Debuger>();
  if (!debugger) return "bundle cache: the debugger could not be made\n";
  debugger->RegisterCache(*UniqueInstanceLocator::GetClass<DS_Cache_AssetBundle>());
  // The report below reads the debugger's own lists, so the updates have to come before the counts
  // are taken.
  debugger->UpdateBundleCache();
  debugger->UpdateBundleSizes();
  debugger->UpdateNames();
  std::string report = "bundle cache: " + std::to_string(debugger->assetBundlesDicKeys.size()) +
                       " asked for, " + std::to_string(debugger->assetBundleSizesDicKeys.size()) +
                       " sizes, " + std::to_string(debugger->nameToHashedName.size()) + " names\n";
  // Keys and values are parallel lists: entry i of one belongs to entry i of the other, so the
  // values must be at least as long as the keys.
  for (size_t i = 0; i < debugger->assetBundlesDicKeys.size(); ++i) {
    report += "  bundle " + debugger->assetBundlesDicKeys[i] +
              (debugger->assetBundlesDicValues[i] ? " loaded\n" : " not loaded\n");
  }
  return report;
}

std::string CardPowerReport() {
  std::vector<UnitBase> bases;
  for (const auto& unit : UniqueInstanceLocator::GetClass<DS_Cache_CatalogUnits>()->GetAllUnits()) {
    // Null entries are left out, and the cards are copied so that sorting them does not touch the
    // catalog's own order.
    if (unit) bases.push_back(*unit);
  }
  // Both are needed: cards without tables, or tables without cards, give this line and the power
  // tool is not run.
  if (bases.empty() || !FormulasManager::HasTables()) {
    return "card power: the catalog and its balancing are not loaded yet\n";
  }
  std::sort(bases.begin(), bases.end(),
            [](const UnitBase& a, const UnitBase& b) { return a.id < b.id; });
  return "card power over " + std::to_string(bases.size()) + " catalog cards:\n" +
         CatalogUnitPowerTool::DoIt(bases);
}

#else

bool ClientDiagnosticsBuilt() {
  return false;
}
std::string ServerCallsReport() {
  return {};
}
std::string BundleCacheReport() {
  return {};
}
std::string CardPowerReport() {
  return {};
}

#endif

}  // namespace zq
