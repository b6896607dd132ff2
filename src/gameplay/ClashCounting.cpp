#include "gameplay/ClashCounting.h"

int ClashCounting::clashvalue = 5;
