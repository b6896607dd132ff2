#pragma once
// One call a touchable block makes on every touch: an operation by name on a tagged object.

#include <string>

struct TouchFunction {
    std::string functionName = "ChangeScore";
    std::string targetTag = "GameController";
    float functionParameter = 100;
};
