#include "levels/Level15.h"

void CLevel15::Init(CSceneWork*) {}
