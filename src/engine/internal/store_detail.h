// What the store's file backend and its writer share. Only the store's own sources include this.
#pragma once

#include <string>
#include <system_error>

namespace engine::store_detail {

inline std::string ErrorText(int e) { return std::generic_category().message(e); }

}  // namespace engine::store_detail
