#pragma once

// Die Datensätze des Handschlags mit einem Sprachserver: die Parameter von "initialize".

#include <cstdint>
#include <optional>

#include "protocols/Datensatz.h"

namespace velmor::protocols {

struct ClientInfo {
  Textwert Name;
  Textwert Version;
};
VELMOR_DATENSATZ(ClientInfo, Name, Version)

struct WorkspaceFolder {
  Textwert Uri;
  Textwert Name;
};
VELMOR_DATENSATZ(WorkspaceFolder, Uri, Name)

struct InitialisierungsParameter {
  std::optional<std::int32_t> ProcessId;
  Textwert RootUri;
  Feld<Verweis<WorkspaceFolder>> WorkspaceFolders;
  std::optional<RohJson> InitializationOptions;
  RohJson Capabilities;
  Verweis<protocols::ClientInfo> ClientInfo;
};
VELMOR_DATENSATZ(InitialisierungsParameter, ProcessId, RootUri, WorkspaceFolders, InitializationOptions,
                 Capabilities, ClientInfo)

}  // namespace velmor::protocols
