#include "levels/Level11.h"

void CLevel11::Init(CSceneWork*) {}
