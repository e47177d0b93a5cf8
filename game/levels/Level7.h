#pragma once
#include "TurnsLevel.h"

// Level 7: pairs of look-alikes jump in turns with a blackout between turns;
// the spy jumps in every turn.
class CLevel7 : public CTurnsLevel {
public:
    CLevel7();

protected:
    void Build() override;
};
