// Füttert eine JSON-RPC-Gegenstelle mit beliebigen Bytes als Eingangsstrom: Rahmung, Zerlegung und
// Verteilung an Behandler dürfen nie abstürzen und nie hängen, und am Ende des Stroms trennt sich
// die Gegenstelle genau einmal.

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>

#include "Gegenstelle.h"
#include "base/IBytestrom.h"
#include "base/Speicherstrom.h"
#include "base/ThreadPool.h"
#include "protocols/LspJson.h"
#include "protocols/RpcGegenstelle.h"

using namespace velmor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  static base::ThreadPool pool(2, "rpc-fuzz");
  auto ein = std::make_shared<base::Speicherstrom>(std::span<const std::uint8_t>(daten, groesse), 97);
  auto aus = std::make_shared<base::Speicherstrom>("");
  protocols::RpcGegenstelle g(
      ein, aus, [](std::string_view) {}, &pool);
  const auto& position = protocols::LspJson::Fuer<protocols::Position>();
  g.BehandleRoh("echo", [](protocols::RohJson p, std::stop_token) { return p; });
  g.Behandle("position", position, position, [](protocols::Position p, std::stop_token) { return p; });
  g.BeiMeldung("zahl", protocols::LspJson::Fuer<std::int32_t>(), [](std::int32_t) {});
  g.SonstigeMeldung([](const std::string&, const protocols::RohJson&) {});
  fuzzziel::LaufeBisGetrennt(g);
  return 0;
}
