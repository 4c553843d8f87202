/*
 * Binds text names to the values of the service enumerations in the shared registry.
 */
#include "platform/services/ServicesTypes.h"

#include "platform/data/Registry.h"
#include "platform/services/Analytics.h"
#include "platform/services/Device.h"

namespace ra {

void registerServicesTypes() {
  Registry& r = Registry::instance();
  // These spellings match progressionStatusName; a new enumerator needs an entry here as well as a
  // case there.
  r.enumeration<ProgressionStatus>({{"Start", ProgressionStatus::Start},
                                    {"Complete", ProgressionStatus::Complete},
                                    {"Fail", ProgressionStatus::Fail}});
  r.enumeration<TrackingAuthorization>({{"NotDetermined", TrackingAuthorization::NotDetermined},
                                        {"Restricted", TrackingAuthorization::Restricted},
                                        {"Denied", TrackingAuthorization::Denied},
                                        {"Authorized", TrackingAuthorization::Authorized}});
  // These names differ from those of runtimePlatformName: the registry has "LinuxDesktop" where
  // parseRuntimePlatform accepts "linux".
  r.enumeration<RuntimePlatform>({{"LinuxDesktop", RuntimePlatform::LinuxDesktop},
                                  {"IOS", RuntimePlatform::IOS},
                                  {"Android", RuntimePlatform::Android}});
}

}  // namespace ra
