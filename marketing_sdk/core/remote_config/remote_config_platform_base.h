#pragma once
// Contract of a remote-config platform, with the support operations that turn the definition
// fields into a default-value map, array values into text ("1_0_1", floats with up to 7
// significant digits) and text back into values.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/value.h"
#include "engine/data/remote_config_registry.h"
#include "marketing_sdk/core/settings.h"

namespace Orvane::MarketingSDK::Core {
class MarketingSDK;
}

namespace Orvane::MarketingSDK::Core::RemoteConfig {

using engine::RemoteConfigClass;
using engine::RemoteConfigField;
using engine::RemoteConfigValue;
// Field name → default value, in field order.
using DefaultValues = std::vector<std::pair<std::string, engine::Value>>;

class RemoteConfigPlatformBase {
 public:
  static constexpr char ArraySeperatorChar = '_';

  RemoteConfigPlatformBase(MarketingSDK& monoHandler, const Core::Settings& settings)
      : _monoHandler(monoHandler), _settings(settings) {}
  virtual ~RemoteConfigPlatformBase() = default;
  RemoteConfigPlatformBase(const RemoteConfigPlatformBase&) = delete;
  RemoteConfigPlatformBase& operator=(const RemoteConfigPlatformBase&) = delete;

  bool IsInitialized() const { return _isInitialized; }
  bool IsRemoteFetched() const { return _isRemoteFetched; }
  bool IsLoadingCompleted() const { return _isLoadingCompleted; }
  engine::Event<> OnInitializeFinished;
  engine::Event<> OnRemoteFetched;

  // firstSessionTime is the yyMMddHHmm number of the first session.
  virtual void SetUserProperties(bool /*isFirstSession*/, int64_t /*firstSessionTime*/,
                                 const std::string& /*lastExperimentID*/) {}
  virtual void Initialize(bool dataSharable) = 0;
  virtual void DataSharableChanged(bool dataSharable) = 0;
  void SetLoadingCompleted() { _isLoadingCompleted = true; }

  // Float text with up to 7 significant digits, invariant ("0.3333333", "1E-05", "1E+07").
  static std::string FormatG7(float value);
  // The registered definition classes.
  static const std::vector<RemoteConfigClass>& GetStaticTypesWithAttribute();
  // Name → default: arrays as text, bools as 1 or 0, texts as is; a duplicate name is an error
  // (logged) and the first value is kept.
  static DefaultValues GetDefaultValuesDictionary(const std::vector<const RemoteConfigField*>& fieldInfos);
  // Text of an array field's current value; "" for a field that is not an array.
  static std::string GetArrayDefaultData(const RemoteConfigField& fieldInfo);
  // Values of the field's element type parsed from text; nothing (logged) when a part does not
  // parse or the field is not an array.
  static std::optional<RemoteConfigValue> ParseArrayData(const RemoteConfigField& fieldInfo,
                                                         std::string_view arrayData);
  // Writes fetched text into a registered field, checking its type: a bool from 1 / 0, numbers
  // invariant, arrays in the array text format. An unparsable text leaves the field untouched
  // (logged); false then.
  static bool SetFieldFromText(const RemoteConfigField& fieldInfo, std::string_view text);

 protected:
  MarketingSDK& MonoHandler() const { return _monoHandler; }
  const Core::Settings& Settings() const { return _settings; }
  void InitializeFinished() {
    _isInitialized = true;
    OnInitializeFinished.Invoke();
  }
  void RemoteFetched() {
    _isRemoteFetched = true;
    OnRemoteFetched.Invoke();
  }

 private:
  MarketingSDK& _monoHandler;
  const Core::Settings& _settings;
  bool _isInitialized = false;
  bool _isRemoteFetched = false;
  bool _isLoadingCompleted = false;
};

}  // namespace Orvane::MarketingSDK::Core::RemoteConfig
