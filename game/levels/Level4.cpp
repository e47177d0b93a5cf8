#include "levels/Level4.h"

void CLevel4::Init(CSceneWork*) {}
