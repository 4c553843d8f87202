/*
 * Defines the one event that all upgrade collections share.
 */
#include "economy/Meta_UpgradesCollection.h"

namespace ra {

StaticEvent Meta_UpgradesCollection::onUpgradeHappened;

}  // namespace ra
