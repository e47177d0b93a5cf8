#include "levels/Level14.h"

void CLevel14::Init(CSceneWork*) {}
