#include "levels/Level16.h"

void CLevel16::Init(CSceneWork*) {}
