# Where a build finds its servers. The defaults are the sandbox; a build for people sets these.
set(MURMELI_WEB_ORIGIN "http://127.0.0.1:8460" CACHE STRING "Origin of the web service")
set(MURMELI_ACCOUNT_SITE "http://127.0.0.1:8460/account" CACHE STRING "Address of the account site")
set(MURMELI_BACKEND "http://127.0.0.1:8460" CACHE STRING "Base address of the hosted backend's REST interface")
set(MURMELI_BACKEND_KEY # the anonymous key is public: it names the project, the user's token opens it
    "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJpc3MiOiJtdXJtZWxpLXNhbmRib3giLCJyZWYiOiJpbnZlbnRlZC1iYXNlIiwicm9sZSI6ImFub24iLCJpYXQiOjE3MDAwMDAwMDAsImV4cCI6MjYwMDAwMDAwMH0.fbJQ0csHqy-aQLJH6JaCQ1S8e2xT6HGW4lP2LwrVsVM"
    CACHE STRING "Anonymous key of the backend")
set(MURMELI_BOT_LINK "http://127.0.0.1:8460/bot" CACHE STRING "Link of the Telegram bot")

configure_file(${CMAKE_SOURCE_DIR}/cmake/Deployment.h.in ${CMAKE_BINARY_DIR}/generated/Deployment.h @ONLY)
