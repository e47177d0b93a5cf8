#pragma once
#include "SpinLevel.h"

// Level 16: everyone turns; the spy turns a little slower and falls behind.
class CLevel16 : public CSpinLevel {
public:
    CLevel16();

protected:
    void Build() override;
};
