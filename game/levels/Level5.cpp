#include "levels/Level5.h"

void CLevel5::Init(CSceneWork*) {}
