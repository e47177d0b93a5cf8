#pragma once
#include "TurnsLevel.h"

// Level 17: as level 7, but the spy wears a slightly different picture and jumps only in the last turn.
class CLevel17 : public CTurnsLevel {
public:
    CLevel17();

protected:
    void Build() override;
};
