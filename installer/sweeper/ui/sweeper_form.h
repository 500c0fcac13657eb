#pragma once

#include "installer/sweeper/user_folder_tree.h"

namespace varnel {

/// Lists the files of the tree, and deletes those that the user ticks (MAINFORM).
void ShowSweeperForm(const UserFolderTree& tree);

} // namespace varnel
