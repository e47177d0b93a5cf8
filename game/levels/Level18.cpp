#include "levels/Level18.h"

void CLevel18::Init(CSceneWork*) {}
