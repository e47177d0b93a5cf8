#include "levels/Level10.h"

void CLevel10::Init(CSceneWork*) {}
