#pragma once
// Whether the network can be reached, and how. The system one asks the OS; tests set a fake.
#include <memory>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

const char* ToString(NetworkReachability reachability);

class Network {
 public:
  virtual ~Network() = default;
  virtual NetworkReachability reachability() const = 0;

  // The installed service (the system one unless one was installed).
  static Network& Current();
  static void Install(std::unique_ptr<Network> network);
  static void Reset();
};

// Reads /sys/class/net: an interface other than loopback that is up counts as reachable; a
// cellular one (wwan*, rmnet*) as carrier data, any other as local network.
class SystemNetwork : public Network {
 public:
  NetworkReachability reachability() const override;
};

class FakeNetwork : public Network {
 public:
  explicit FakeNetwork(NetworkReachability r = NetworkReachability::ReachableViaLocalAreaNetwork) : _r(r) {}
  NetworkReachability reachability() const override { return _r; }
  void Set(NetworkReachability r) { _r = r; }

 private:
  NetworkReachability _r;
};

}  // namespace engine
