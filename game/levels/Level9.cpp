#include "levels/Level9.h"

void CLevel9::Init(CSceneWork*) {}
