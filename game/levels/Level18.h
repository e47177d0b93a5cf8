#pragma once
#include "SpinLevel.h"

// Level 18: everyone turns; the spy's shadow turns the other way.
class CLevel18 : public CSpinLevel {
public:
    CLevel18();

protected:
    void Build() override;
};
