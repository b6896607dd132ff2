/*
 * Writes the saved coin balance into its text, or 0 when none is stored.
 */
#include "gameplay/coinCounter.h"

#include "core/PrefKeys.h"
#include "platform/engine/Engine.h"

#include <string>

void coinCounter::show() {
    if (CoinText)
        CoinText->text = std::string(" ").append(std::to_string(engine().prefs().getInt(keys::Coin, 0)));
}
