#include "support/ScriptedPresenter.h"
