#pragma once
// The root component of mini-level 2 (the jump course), registered at checkpoint 9. The
// registry only stores it.
#include "platform/scene/Component.h"

class Map2Mini2 : public lk::Component {};
