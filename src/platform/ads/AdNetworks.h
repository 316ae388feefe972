#pragma once

#include "platform/ads/PrimaryNetwork.h"
#include "platform/ads/SecondaryNetwork.h"

namespace vel::ads {

// The two networks of the current engine, as the front end installed them. With none installed (a test
// that builds a scene in code) each is a network that never answers.
class AdNetworks {
  public:
    static PrimaryNetwork& Primary();
    static SecondaryNetwork& Secondary();
    // Installed by the front end for the current engine; null puts the silent networks back.
    static void Install(PrimaryNetwork* primary, SecondaryNetwork* secondary);
};

}  // namespace vel::ads
