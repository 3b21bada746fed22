#pragma once
// The native features a game can ask for: the store's review ("rate us") dialog.

namespace Orvane::MarketingSDK::Core {
class MarketingSDK;
}

namespace Orvane::MarketingSDK::Core::Native {

class NativePlatformBase {
 public:
  explicit NativePlatformBase(MarketingSDK& monoHandler) : _monoHandler(monoHandler) {}
  virtual ~NativePlatformBase() = default;
  NativePlatformBase(const NativePlatformBase&) = delete;
  NativePlatformBase& operator=(const NativePlatformBase&) = delete;

  virtual void ShowRateUsPopup() = 0;

 protected:
  MarketingSDK& MonoHandler() const { return _monoHandler; }

 private:
  MarketingSDK& _monoHandler;
};

// Does nothing (platforms without a store).
class DummyNativePlatform : public NativePlatformBase {
 public:
  using NativePlatformBase::NativePlatformBase;
  void ShowRateUsPopup() override {}
};

}  // namespace Orvane::MarketingSDK::Core::Native
