/*
 * Works out how the machine is connected from the state of its Linux network interfaces, behind a
 * replaceable Network service. The interfaces are read anew on each query, with nothing cached.
 */
#include "engine/services/network.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/world_local.h"

namespace engine {
namespace {
std::unique_ptr<Network>& Installed() {
  static WorldLocal<ServiceSlot<Network, SystemNetwork>> slot;
  return slot.Get().service;
}

// Finding the prefix at position 0 makes this a starts-with test: "wwan0" counts as cellular.
bool IsCellular(const std::string& name) { return name.rfind("wwan", 0) == 0 || name.rfind("rmnet", 0) == 0; }
}  // namespace

const char* ToString(NetworkReachability reachability) {
  switch (reachability) {
    case NetworkReachability::NotReachable: return "NotReachable";
    case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
  }
  return "NotReachable";
}

Network& Network::Current() { return *Installed(); }
void Network::Install(std::unique_ptr<Network> network) {
  Installed() = network ? std::move(network) : std::make_unique<SystemNetwork>();
}
void Network::Reset() { Installed() = std::make_unique<SystemNetwork>(); }

NetworkReachability SystemNetwork::reachability() const {
  namespace fs = std::filesystem;
  std::error_code ec;
  bool carrier = false;
  // With the error code, a directory that cannot be opened gives an empty loop, and so
  // NotReachable, instead of an exception.
  for (const auto& entry : fs::directory_iterator("/sys/class/net", ec)) {
    const std::string name = entry.path().filename().string();
    // The loopback interface does not lead off the machine.
    if (name == "lo") continue;
    std::ifstream state(entry.path() / "operstate");
    std::string value;
    if (!(state >> value) || value != "up") continue;
    if (!IsCellular(name)) return NetworkReachability::ReachableViaLocalAreaNetwork;
    // Only remembered, since a later entry may be a local network, which takes precedence whatever
    // the listing order.
    carrier = true;
  }
  return carrier ? NetworkReachability::ReachableViaCarrierDataNetwork : NetworkReachability::NotReachable;
}

}  // namespace engine
