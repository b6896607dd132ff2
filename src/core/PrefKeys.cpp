#include "core/PrefKeys.h"
