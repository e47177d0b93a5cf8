#include "levels/Level12.h"

void CLevel12::Init(CSceneWork*) {}
