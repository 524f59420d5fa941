target_sources(quilvane_ui PRIVATE
    src/app/quilvane_app.cpp
    src/app/user_message.cpp)
qt_add_resources(quilvane_ui "builtin_picture" PREFIX "/quilvane" BASE src/app FILES src/app/builtin.jpg)
add_executable(quilvane src/app/main.cpp)
target_link_libraries(quilvane PRIVATE quilvane_ui)
