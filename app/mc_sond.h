#pragma once

#include "platform/clip.h"

// The music button: frame 1 music on, frame 2 music off.
class mc_sond : public rt::Clip {
public:
    mc_sond();
};
