#include "levels/Level13.h"

void CLevel13::Init(CSceneWork*) {}
