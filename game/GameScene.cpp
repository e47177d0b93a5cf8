/*
 * Exit releases all registered objects; picture and sound lists are looked up by the scene's name.
 */
#include "GameScene.h"

#include "SceneSources.h"

void CGameScene::Exit(CSceneWork*) { ReleaseAll(); }

std::vector<std::string> CGameScene::PictureSources() const { return PictureSourcesOf(GetName()); }

std::vector<std::string> CGameScene::SoundSources() const { return SoundSourcesOf(GetName()); }
