#include "levels/Level7.h"

void CLevel7::Init(CSceneWork*) {}
