#include "levels/Level8.h"

void CLevel8::Init(CSceneWork*) {}
