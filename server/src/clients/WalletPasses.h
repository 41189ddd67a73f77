#pragma once
#include "app/Services.h"
#include "http/Router.h"

namespace tovu::clients {

// Bonus cards as phone wallet passes (`wallet/bonuses/<card id>/apple/`,
// `.../google/`). A card is known by its client's id and exists from the
// client's first bonus transaction. Issuing passes needs a signing
// certificate and an issuer account, which this installation does not have:
// a known card answers 409 `integration_disconnected`.
class WalletPasses {
public:
    static void mount(http::Router& router);
};

}  // namespace tovu::clients
