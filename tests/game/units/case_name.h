// Names the cases of a parameterised test after their `name` member.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace tidekeep::testing {

struct CaseName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& param) const {
        return param.param.name;
    }
};

}  // namespace tidekeep::testing
