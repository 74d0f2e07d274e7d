#pragma once


namespace qx {

// What server code asks of the party service: patches of its cached parties reply (the key
// takes the value when it exists). The service installs itself when it is created.
class IPartyService {
public:
    virtual ~IPartyService() = default;

    virtual void updateCoinBalanceCache(int value) = 0;
    virtual void updatePowerupBalanceCache(int value) = 0;
    virtual void updateTicketBalanceCache(int value) = 0;

    // The installed one; null while the higher class does not exist.
    static IPartyService* installed();
    // Installs it (nullptr removes it).
    static void install(IPartyService* value);
};

}  // namespace qx
