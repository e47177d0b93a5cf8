#pragma once
#include "TurnsLevel.h"

// Level 9: pairs of look-alikes jump in turns; the spy takes a rest.
class CLevel9 : public CTurnsLevel {
public:
    CLevel9();

protected:
    void Build() override;
};
