#pragma once

namespace ra {

/// Registers the coin wallet, items, upgrades and their scene glue with the type registry.
void registerEconomyTypes();

}  // namespace ra
